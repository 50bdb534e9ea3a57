#pragma once
// Judging a finger's trace of one stroke of a letter: strokes are polylines written in their
// direction, the finger's path is the pointer positions of one drag, both in the same space.
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace letters {

using Path = std::vector<engine::Vec2>;

enum class TraceResult {
  traced,        // from the stroke's start along its path to its end
  wrong_stroke,  // began at the start of another stroke
  reversed,      // began at the stroke's end, or went round it the wrong way
  off_path,      // left the path on the way, or began away from it
  too_short,     // stopped before the stroke's end
};

std::string_view to_string(TraceResult r);

struct TraceRules {
  float tolerance = 12;     // how far the finger may stray from the path
  float end_reach = 15;     // how near the finger must come to a stroke's ends
  float min_coverage = 0.8f;  // the part of the stroke's length that must be followed
};

float path_length(const Path& path);

// How the drag `finger` traces stroke `next` of `strokes`.
TraceResult judge_trace(const std::vector<Path>& strokes, std::size_t next, const Path& finger,
                        const TraceRules& rules = {});

}  // namespace letters
