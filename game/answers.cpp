/*
 * Keeps the row of wrong answers in the page manager, so its pieces share one count, and leaves
 * the spoken line to a named delayed call that a right answer cancels.
 */
#include "game/answers.hpp"

#include "audio/spoken_guidance.hpp"
#include "game/object_manager.hpp"
#include "game/refusal_shake.hpp"

std::shared_ptr<Sound> WrongAnswer(vemo_b_kor_game_ObjectManager* manager, engine::Object* piece) {
  RefusalShake::On(piece);
  if (!manager) return nullptr;
  auto cue = manager->PlaySnd("fail");
  // The first wrong answer stops here with the count at 1; the second brings it to 2 and resets
  // it, so a third counts as a first again.
  if (++manager->wrongAnswersInARow < 2) return cue;
  manager->wrongAnswersInARow = 0;
  const double after = cue && cue->clip ? cue->clip->length() : 0.0;
  engine::Ref<vemo_b_kor_game_ObjectManager> owner(manager);
  manager->invoke("TryAgain", after, [owner] {
    if (owner && owner->audioCon) SayGuidance(*owner->audioCon, kTryAgainClip);
  });
  return cue;
}

std::shared_ptr<Sound> RightAnswer(vemo_b_kor_game_ObjectManager* manager) {
  if (!manager) return nullptr;
  manager->wrongAnswersInARow = 0;
  manager->cancel_invoke("TryAgain");
  return manager->PlaySnd("collect");
}
