/*
 * Drives the list of a piece's styles through opening, preview, purchase and closing, then checks
 * the new item view and a save that holds unknown content. A typical test opens the list with
 * EditStylesOf, taps an icon, and compares what the view shows with the couch's container, the
 * purse and sometimes the stored save. The fixture's helpers turn the view into short strings and
 * sprites, so one comparison covers several widgets. The last two tests build their own scene, and
 * the save test does so because its record must exist before the scene loads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RoomViewsScene.h"
#include "core/ImprovableItemsSO.h"
#include "core/ResourcesProvider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "inventory/InventoryController.h"
#include "persistence/ImprovableItemsData.h"
#include "persistence/Save.h"
#include "room/EditItemIcon.h"
#include "room/ImprovableItem.h"
#include "room/ItemsController.h"
#include "views/UINewItemView.h"
#include "views/UISelectItemStyle.h"
#include "views/UIShop.h"

namespace test {
namespace {

using States = ImprovableItemsData::ItemStates;

// Today's reward already claimed, so that no reward view covers the room.
void ClaimedToday(InventoryController& inventory) {
    inventory.LastDailyRewardTimestamp = kMidnight + 60;
}

// The couch's styles are couch_classic (placed for a new player), couch_chair, couch_seat, at
// 400 gold each.
class StyleList : public ::testing::Test {
protected:
    UISelectItemStyle& list() const { return *s.made.roomViews.selectItemStyle; }
    ItemsController::ItemDataContainer& couch() const {
        return *ItemsController::FindContainer("Couch");
    }
    // The names of the icons in the row, in order.
    std::vector<std::string> Icons() const {
        std::vector<std::string> names;
        // A destroyed child can still be counted in the row, so it is skipped and only the live
        // icons are named.
        for (std::size_t i = 0; i < list().itemsList->childCount(); ++i)
            if (!list().itemsList->GetChild(i)->isDestroyed())
                names.push_back(list().itemsList->GetChild(i)->name());
        return names;
    }
    // The id must belong to the piece on show, because the lookup is dereferenced directly.
    // Returning a reference lets a test compare addresses to tell a kept icon from a rebuilt one.
    engine::GameObject& Icon(const std::string& id) const {
        return *list().itemsList->FindChild("icon_" + id);
    }
    // Which buttons show: "ok", "buy" or "buy(disabled)", with the price when buy shows.
    std::string Buttons() const {
        // Exactly one of the two buttons should show. Both and neither give a text that no test
        // expects, so either state fails the comparison. For a locked style at 400, a purse of
        // 1000 reads "buy 400" and a purse of 399 reads "buy(disabled) 400".
        const bool ok = list().okButton->gameObject().activeSelf();
        const bool buy = list().buyButton->gameObject().activeSelf();
        if (ok && !buy) return "ok";
        if (!buy || ok) return "both or none";
        std::string price =
            list().buyButton->gameObject().GetComponentInChildren<engine::ui::Text>(true)->text;
        return std::string(list().buyButton->interactable ? "buy " : "buy(disabled) ") + price;
    }
    // The styles whose icon wears the frame of the style on show.
    std::string Framed() const {
        // Every framed icon is collected, not just the first, so two frames at once would read
        // like "couch_classic couch_seat" and fail. The substr(5) drops the "icon_" prefix.
        std::string framed;
        for (engine::ui::Image* icon : list().iconsList)
            if (icon->gameObject().FindChild("Selected")->activeSelf())
                framed += (framed.empty() ? "" : " ") + icon->gameObject().name().substr(5);
        return framed;
    }
    std::shared_ptr<engine::Sprite> CouchPicture() const {
        return s.Furniture("Couch")->GetComponent<engine::SpriteRenderer>()->sprite;
    }
    // Tests compare this with CouchPicture by pointer, which relies on repeated loads of one image
    // giving the same sprite object. An unknown id gives null.
    std::shared_ptr<engine::Sprite> RoomPicture(const std::string& id) const {
        for (const auto& style : couch().SO->sprites)
            if (style.id == id) return engine::Resources::LoadSprite(style.itemImage);
        return nullptr;
    }

    // Google Test makes a new fixture object for each test, so each starts with its own scene. The
    // shelter is already closed when the test body begins.
    RoomViewsScene s{ClaimedToday};
};

// Follows one purchase through the purse: 1000 gold at the start, 600 after couch_seat is bought
// for 400, and still 600 after going back to the owned couch_classic.
TEST_F(StyleList, ThePencilListsEveryStyleAndTheButtonsFollowTheChoice) {
    s.EditStylesOf("Couch");
    ASSERT_TRUE(RoomViewsScene::Shown(&list()));
    EXPECT_EQ(list().gameObject().name(), "SelectItemStyleView");
    EXPECT_EQ(Icons(), (std::vector<std::string>{"icon_couch_classic", "icon_couch_chair",
                                                 "icon_couch_seat"}));
    EXPECT_EQ(Buttons(), "ok") << "after opening";
    EXPECT_EQ(Framed(), "couch_classic") << "the placed style is the one on show";

    s.Tap(Icon("couch_seat"));
    EXPECT_EQ(Buttons(), "buy 400") << "a locked style is offered";
    EXPECT_EQ(list().buttonCurrency->sprite, list().spriteCoin);
    EXPECT_EQ(CouchPicture(), RoomPicture("couch_seat")) << "previewed in the room";
    EXPECT_EQ(Framed(), "couch_seat");
    // The preview changes the picture alone; the style stays locked until buy is tapped.
    EXPECT_TRUE(couch().IsLocked("couch_seat"));

    s.Tap(list().buyButton);
    EXPECT_EQ(s.inventory().Gold, 1000 - 400);
    EXPECT_TRUE(couch().IsPlaced("couch_seat"));
    EXPECT_EQ(Buttons(), "ok") << "after the purchase";
    // Read back from storage rather than from the live container, so the check covers the write
    // itself. Index 2 is couch_seat, the third style in the content's order.
    auto saved = Save::LoadData<ImprovableItemsData>();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->GetItemData(*couch().SO)->states[2], States::Placed) << "stored at once";

    s.Tap(Icon("couch_classic"));
    EXPECT_EQ(Buttons(), "ok") << "an owned style is placed with no further step";
    EXPECT_TRUE(couch().IsPlaced("couch_classic"));
    EXPECT_EQ(s.inventory().Gold, 1000 - 400);
    s.Tap(list().okButton);
    EXPECT_FALSE(RoomViewsScene::Shown(&list()));
    EXPECT_EQ(CouchPicture(), RoomPicture("couch_classic"));
}

TEST_F(StyleList, ALockedStyleDearerThanThePurseCannotBeBought) {
    // One gold short of the price of 400, the closest purse that must still be refused.
    s.inventory().Gold = 399;
    s.EditStylesOf("Couch");
    s.Tap(Icon("couch_chair"));
    EXPECT_EQ(Buttons(), "buy(disabled) 400");
    // The disabled button is tapped on purpose: the tap must neither take gold nor unlock the
    // style.
    s.Tap(list().buyButton);
    EXPECT_EQ(s.inventory().Gold, 399);
    EXPECT_TRUE(couch().IsLocked("couch_chair"));
}

// However the list is left with a locked style on show, the couch shows its placed style
// again and nothing is paid.
TEST_F(StyleList, LeavingWithALockedStyleOnShowPaysNothingAndShowsThePlacedStyle) {
    // The name labels a failed check with the way that caused it. The function receives both the
    // scene and the list, since some ways act on one and some on the other.
    struct Way {
        const char* name;
        std::function<void(RoomViewsScene&, UISelectItemStyle&)> leave;
    };
    const Way ways[] = {
        {"the background",
         [](RoomViewsScene& s, UISelectItemStyle&) {
             // A plain screen point, which has to stay clear of the icons and buttons or the tap
             // would choose something instead of leaving.
             s.Tap({270, 300});
         }},
        {"the back key", [](RoomViewsScene& s, UISelectItemStyle&) { s.Back(); }},
        {"the end of edit mode",
         [](RoomViewsScene&, UISelectItemStyle&) { ItemsController::_->SwitchEditRoomMode(); }},
        {"another style's owner", [](RoomViewsScene&, UISelectItemStyle& l) { l.Close(); }},
    };
    // All the ways share one scene, so each round relies on the one before having left couch_chair
    // locked and the purse at 1000. EditStylesOf turns edit mode on again after the round that
    // ended it.
    for (const Way& way : ways) {
        s.EditStylesOf("Couch");
        s.Tap(Icon("couch_chair"));
        // Proves that the preview was really on show; otherwise the checks after leaving could
        // pass with nothing to undo.
        ASSERT_EQ(CouchPicture(), RoomPicture("couch_chair")) << way.name;
        way.leave(s, list());
        s.Frame();
        EXPECT_FALSE(RoomViewsScene::Shown(&list())) << way.name;
        EXPECT_EQ(CouchPicture(), RoomPicture("couch_classic")) << way.name;
        EXPECT_TRUE(couch().IsLocked("couch_chair")) << way.name;
        EXPECT_EQ(s.inventory().Gold, 1000) << way.name;
        EXPECT_EQ(list().activeItem, nullptr) << way.name;
    }
}

TEST_F(StyleList, ABoxedStyleIsOwnedAndPlacedAtOnce) {
    // Index 1 is couch_chair. Its state is set before the list opens, so the tap meets an owned
    // style and the purse stays at 1000, where a locked one would ask for 400.
    couch().Data->states[1] = States::InBox;
    s.EditStylesOf("Couch");
    s.Tap(Icon("couch_chair"));
    EXPECT_EQ(Buttons(), "ok");
    EXPECT_TRUE(couch().IsPlaced("couch_chair"));
    EXPECT_EQ(s.inventory().Gold, 1000);
}

TEST_F(StyleList, TheSamePencilChangesNothingAnotherPencilRebuildsTheList) {
    s.EditStylesOf("Couch");
    s.Tap(Icon("couch_seat"));
    // The address is kept because a rebuilt icon would have the same name; only the object's
    // identity shows whether the list was left alone.
    engine::GameObject* firstIcon = &Icon("couch_classic");
    // While the list is open its background takes the taps on the room: the pencils' own
    // notice stands in for them here.
    EditItemIcon::OnEditClick.Invoke(s.Furniture("Couch"));
    s.Frame();
    EXPECT_EQ(&Icon("couch_classic"), firstIcon) << "the same list";
    EXPECT_EQ(CouchPicture(), RoomPicture("couch_seat")) << "the preview is kept";

    EditItemIcon::OnEditClick.Invoke(s.Furniture("Lamp"));
    s.Frame();
    EXPECT_EQ(list().activeItem, s.Furniture("Lamp"));
    EXPECT_EQ(CouchPicture(), RoomPicture("couch_classic")) << "the couch's preview is dropped";
    ASSERT_FALSE(Icons().empty());
    EXPECT_EQ(Icons().front(), "icon_lamp_bulb");
    // Matching the lamp's own style count shows that no couch icon is left in the row.
    EXPECT_EQ(Icons().size(), ItemsController::FindContainer("Lamp")->SO->sprites.size());
}

TEST_F(StyleList, EndingEditModeClosesTheListAndStartingItOpensNothing) {
    s.EditStylesOf("Couch");
    // EditStylesOf left edit mode on, so this first switch ends it and the list has to close with
    // it.
    ItemsController::_->SwitchEditRoomMode();
    EXPECT_FALSE(RoomViewsScene::Shown(&list()));
    ItemsController::_->SwitchEditRoomMode();
    ItemsController::_->SwitchEditRoomMode();
    EXPECT_FALSE(RoomViewsScene::Shown(&list()));
}

TEST_F(StyleList, AStyleWithoutAPreviewIconShowsTheEmptyIcon) {
    ImprovableItemsSO& so = *couch().SO;
    const std::string kept = so.sprites[1].prewiewIcon;
    // Cleared before the list opens, since the icons take their pictures at that point; putting
    // the value back afterwards does not alter them.
    so.sprites[1].prewiewIcon.clear();
    s.EditStylesOf("Couch");
    so.sprites[1].prewiewIcon = kept;  // the content is shared by the whole test program
    auto* image = Icon("couch_chair").GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->sprite, list().spriteEmptyItem);
    // A second icon is checked so that the test cannot pass by every style showing the empty
    // picture.
    EXPECT_NE(Icon("couch_classic").GetComponent<engine::ui::Image>()->sprite,
              list().spriteEmptyItem);
}

TEST(NewItemView, OpensOverTheShownViewWhenAStyleIsBoxedAndOkCloses) {
    RoomViewsScene s(ClaimedToday);
    UINewItemView& view = *s.made.roomViews.newItem;
    s.Tap(s.made.ui.shopButton);
    ASSERT_TRUE(RoomViewsScene::Shown(s.made.shop.shop));
    // Nothing is bought in the shop: boxing the style through its container is enough to bring the
    // view up by the next frame.
    ItemsController::FindContainer("Toy")->SetInBox("toy_ball");
    s.Frame();
    EXPECT_TRUE(RoomViewsScene::Shown(&view));
    EXPECT_TRUE(RoomViewsScene::Shown(s.made.shop.shop)) << "the shop stays underneath";
    s.Tap(view.OkButton);
    EXPECT_FALSE(RoomViewsScene::Shown(&view));
    EXPECT_TRUE(RoomViewsScene::Shown(s.made.shop.shop));
}

// A room save from another version of the content: a piece of furniture and a couch style
// that the content no longer has stay in the save, stay out of the list, and are reported
// once each.
TEST(StyleListBadInput, StylesAndFurnitureTheContentLacksStayInTheSaveAndOutOfTheList) {
    // Made before the scene, because the reports are logged while the scene is being constructed.
    engine::LogCapture log;
    RoomViewsScene s(ClaimedToday, false, [] {
        // Starts from a record of all the current content, so the piano and the gold couch are the
        // only entries the content lacks.
        ImprovableItemsData record(ResourcesProvider::GetAllItemsInGame<ImprovableItemsSO>());
        record.improvableItems.push_back({"Piano", {"piano_grand"}, {States::Placed}});
        for (auto& item : record.improvableItems)
            if (item.soName == "Couch") {
                // The ids and states are matched by position, so both lists must grow together.
                item.ids.push_back("couch_gold");
                item.states.push_back(States::Unlocked);
            }
        Save::SaveData(record);
    });
    const std::string kept =
        ", which the content no longer has; kept in the save, left out of the style list";
    EXPECT_EQ(log.Count("ItemsController: the room save holds Piano" + kept), 1);
    EXPECT_EQ(
        log.Count("ItemsController: the room save holds the style couch_gold of Couch" + kept), 1);
    s.EditStylesOf("Couch");
    UISelectItemStyle& list = *s.made.roomViews.selectItemStyle;
    ASSERT_TRUE(RoomViewsScene::Shown(&list));
    // The saved couch holds a fourth id, couch_gold, which must not get an icon.
    EXPECT_EQ(list.itemsList->childCount(), 3u) << "the content's three couch styles only";
    EXPECT_EQ(list.itemsList->FindChild("icon_couch_gold"), nullptr);
    s.Tap(*list.itemsList->FindChild("icon_couch_chair"));
    s.Tap(list.buyButton);  // a change: the room record is written again
    // Loaded after the purchase, so this is the record the game wrote itself, not the one prepared
    // above.
    auto saved = Save::LoadData<ImprovableItemsData>();
    ASSERT_NE(saved, nullptr);
    bool piano = false, gold = false;
    for (const auto& item : saved->improvableItems) {
        piano = piano || item.soName == "Piano";
        if (item.soName == "Couch")
            for (const auto& id : item.ids)
                gold = gold || id == "couch_gold";
    }
    EXPECT_TRUE(piano) << "kept in the save";
    EXPECT_TRUE(gold) << "kept in the save";
}

}  // namespace
}  // namespace test
