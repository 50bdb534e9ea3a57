/*
 * Registers the page, item and manager types of volume 5 by name and defines its descriptor, which
 * carries register_types() as the entry point for that registration. The parent types of the pages
 * are given through the constants kWordTitlePage and kStageGamePage. The strings are lookup keys
 * of their own and do not follow a renamed C++ member.
 */
#include "games/game_05/game_05_game.hpp"

#include "game/register_volume_manager.hpp"
#include "games/game_05/game_05_item.hpp"
#include "games/game_05/game_05_p01.hpp"
#include "games/game_05/game_05_p02.hpp"

namespace {

void register_types(engine::TypeRegistry& registry) {
  RegisterVolumeManager<vemo_b_kor_game_05_ObjectManager>(registry, vemo_b_kor_game_05);
  using P01 = vemo_b_kor_game_05_p01;
  using P02 = vemo_b_kor_game_05_p02;
  using Item = vemo_b_kor_game_05_Item;
  registry.add<P01>("vemo_b_kor_game_05_p01", kWordTitlePage)
      .method("PlayTitle", &P01::PlayTitle)
      .method("DelayShowTitleObj", &P01::DelayShowTitleObj)
      .method("ShowRightBtn", &P01::ShowRightBtn);
  // m_FoodList is a property, not a field: reading calls FoodList(), while writing replaces
  // m_OrderStack, so setting it also changes which animal comes in each stage.
  registry.add<P02>("vemo_b_kor_game_05_p02", kStageGamePage)
      .field("m_UICamera", &P02::m_UICamera)
      .property<std::vector<int>>(
          "m_FoodList", [](P02& p) { return p.FoodList(); }, [](P02& p, std::vector<int> v) { p.m_OrderStack = v; })
      .field("m_iCorrectIndex", &P02::m_iCorrectIndex)
      .field("m_Items", &P02::m_Items)
      .field("m_AnimalClip", &P02::m_AnimalClip)
      .field("m_AnimalObj", &P02::m_AnimalObj)
      .field("m_WrongFoodList", &P02::m_WrongFoodList)
      .field("m_FoodImage", &P02::m_FoodImage)
      .field("m_FoodInDish", &P02::m_FoodInDish)
      .field("m_FoodInDishImage", &P02::m_FoodInDishImage)
      .field("m_EmptyFood", &P02::m_EmptyFood)
      .field("m_BlinkImage", &P02::m_BlinkImage)
      .field("m_BlinkSprite", &P02::m_BlinkSprite)
      .method("StartBlink", &P02::StartBlink)
      .method("StopBlink", &P02::StopBlink)
      .method("ResetEffect", &P02::ResetEffect)
      .method("ResetTime", &P02::ResetTime)
      .method("CloseFocusEffect", &P02::CloseFocusEffect);
  // Only m_Image and master are declared in the item class itself; the other fields come through
  // its base, DragChoice.
  registry.add<Item>("vemo_b_kor_game_05_Item")
      .field("m_Image", &Item::m_Image)
      .field("master", &Item::master)
      .field("boxCollider2D", &Item::boxCollider2D)
      .field("m_OriginPos", &Item::m_OriginPos)
      .field("offset", &Item::offset)
      .field("scrSpace", &Item::scrSpace)
      .field("m_IsCorrect", &Item::m_IsCorrect)
      .method("CheckAnswer", &Item::CheckAnswer);
}

}  // namespace

// The first string of a pair is the key used in code: the page plays "Appear", not "Fx_Appear".
// Its narration keys run from Nar_01 to Nar_06, with Nar_02 to Nar_05 for foods 0 to 3.
const GameDescriptor vemo_b_kor_game_05{
    .volume = 5,
    .narrations = 6,
    .ownSounds =
        {
            {"Appear", "Fx_Appear"},
            {"Fx_EatApple", "Fx_EatApple"},
        },
    .registerTypes = register_types,
};
