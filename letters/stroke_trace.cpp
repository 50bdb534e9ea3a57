#include "letters/stroke_trace.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace letters {
namespace {

float distance(engine::Vec2 a, engine::Vec2 b) { return (a - b).length(); }

struct Projection {
  float distance = std::numeric_limits<float>::max();
  float along = 0;  // arc length from the path's start
};

// The point of the path nearest to `p` among those at least `from` along it, preferring
// points close behind the finger's progress: a closed stroke's start and end meet, and the
// finger must not jump to the far end.
Projection project(const Path& path, engine::Vec2 p, float from, float progress) {
  Projection best;
  float best_score = std::numeric_limits<float>::max();
  float walked = 0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const engine::Vec2 a = path[i], b = path[i + 1];
    const engine::Vec2 ab = b - a;
    const float len = ab.length();
    float t = 0;
    if (len > 0) t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (len * len), 0.f, 1.f);
    const engine::Vec2 q = a + ab * t;
    const float along = walked + len * t;
    walked += len;
    if (along < from) continue;
    const float d = distance(p, q);
    const float score = d + 0.05f * std::max(0.f, along - progress);
    if (score < best_score) {
      best_score = score;
      best = {d, along};
    }
  }
  return best;
}

}  // namespace

std::string_view to_string(TraceResult r) {
  switch (r) {
    case TraceResult::traced: return "traced";
    case TraceResult::wrong_stroke: return "wrong_stroke";
    case TraceResult::reversed: return "reversed";
    case TraceResult::off_path: return "off_path";
    case TraceResult::too_short: return "too_short";
  }
  return "?";
}

float path_length(const Path& path) {
  float total = 0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) total += distance(path[i], path[i + 1]);
  return total;
}

TraceResult judge_trace(const std::vector<Path>& strokes, std::size_t next, const Path& finger,
                        const TraceRules& rules) {
  if (next >= strokes.size() || strokes[next].size() < 2) return TraceResult::off_path;
  const Path& path = strokes[next];
  if (finger.size() < 2) return TraceResult::too_short;
  const float length = path_length(path);
  const bool closed = distance(path.front(), path.back()) <= rules.end_reach;
  const engine::Vec2 first = finger.front();
  if (distance(first, path.front()) > rules.end_reach) {
    // Another stroke followed from its start is a stroke out of order (where a stroke starts at
    // the end of this one, that is what the finger did, not this one backwards).
    for (std::size_t k = 0; k < strokes.size(); ++k)
      if (k != next && strokes[k].size() >= 2 && distance(first, strokes[k].front()) <= rules.end_reach &&
          judge_trace(strokes, k, finger, rules) == TraceResult::traced)
        return TraceResult::wrong_stroke;
    if (!closed && distance(first, path.back()) <= rules.end_reach) return TraceResult::reversed;
    for (std::size_t k = 0; k < strokes.size(); ++k)
      if (k != next && !strokes[k].empty() && distance(first, strokes[k].front()) <= rules.end_reach)
        return TraceResult::wrong_stroke;
    return TraceResult::off_path;
  }
  // Follow the finger: each sample must lie near the path, never far behind the progress made,
  // and never skip ahead; only steps along the path count as covered.
  // Between two samples the finger went straight: points on the way are judged too.
  Path walk;
  const float spacing = std::max(1.f, rules.tolerance / 2);
  for (std::size_t i = 0; i < finger.size(); ++i) {
    if (i > 0) {
      const engine::Vec2 a = finger[i - 1], step = finger[i] - a;
      const int parts = static_cast<int>(std::ceil(step.length() / spacing));
      for (int k = 1; k < parts; ++k) walk.push_back(a + step * (static_cast<float>(k) / static_cast<float>(parts)));
    }
    walk.push_back(finger[i]);
  }
  const float max_step = std::max(3 * rules.tolerance, 0.25f * length);
  float progress = 0, covered = 0;
  for (const engine::Vec2 p : walk) {
    const Projection on = project(path, p, progress - rules.tolerance, progress);
    if (on.distance > rules.tolerance) {
      // A closed stroke gone round the other way: the finger lies near the path's far end.
      if (closed && progress < max_step && project(path, p, 0, length).distance <= rules.tolerance)
        return TraceResult::reversed;
      return TraceResult::off_path;
    }
    if (on.along - progress > max_step) return closed && progress < max_step ? TraceResult::reversed : TraceResult::off_path;
    if (on.along > progress) {
      covered += on.along - progress;
      progress = on.along;
    }
  }
  if (covered < rules.min_coverage * length || distance(finger.back(), path.back()) > rules.end_reach)
    return TraceResult::too_short;
  return TraceResult::traced;
}

}  // namespace letters
