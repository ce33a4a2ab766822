#pragma once

namespace engine {
class Scene;
}
class UIDailyReward;
class UINewItemView;
class UISelectItemStyle;
class UiTemplate;

// The views that close the room's loops, as the editor would have made them: the style list
// of edit mode, the announcement of a new furniture style, and the seven-day login reward
// with the room's gift button that opens it again while today's reward is due. Laid out for a
// 540 x 960 portrait screen; on a wider window the views stay centred.
class RoomViewsTemplate {
public:
    // Builds the style list into the interface's views, the announcements into its layer over
    // the views, and the gift button beside the room's other buttons.
    static RoomViewsTemplate Build(engine::Scene& scene, const UiTemplate& ui);

    UISelectItemStyle* selectItemStyle = nullptr;
    UINewItemView* newItem = nullptr;
    UIDailyReward* dailyReward = nullptr;
};
