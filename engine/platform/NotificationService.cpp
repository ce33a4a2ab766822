/*
 * Holds the one service shared by the process: Current creates the desktop service when none is
 * installed, and Set swaps it.
 */
#include "platform/NotificationService.h"

#include "engine/Paths.h"
#include "platform/DesktopNotificationService.h"

namespace platform {

namespace {
std::shared_ptr<NotificationService>& Installed() {
    static std::shared_ptr<NotificationService> service;
    return service;
}
}  // namespace

NotificationService& NotificationService::Current() {
    auto& service = Installed();
    if (!service)
        service = std::make_shared<DesktopNotificationService>(engine::Paths::PersistentDataPath() +
                                                               "/notifications.json");
    return *service;
}

void NotificationService::Set(std::shared_ptr<NotificationService> service) {
    // Drops this holder's share of the previous service, so references from Current should not be
    // kept across it.
    Installed() = std::move(service);
}

}  // namespace platform
