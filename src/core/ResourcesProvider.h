#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/ContentLibrary.h"
#include "engine/Log.h"

// Every asset of a kind shipped with the game, loaded once per process on first use.
class ResourcesProvider {
public:
    template <class T>
    static void Init() {
        auto& byType = itemsByType();
        if (byType.count(typeid(T))) return;
        auto items =
            std::make_shared<std::vector<std::shared_ptr<T>>>(ContentLibrary::AllOfKind<T>());
        engine::Log::Info("ResourcesProvider.Init: ITEMS_COUNT = " + std::to_string(items->size()));
        byType[typeid(T)] = items;
    }
    // The same array at every call.
    template <class T>
    static const std::vector<std::shared_ptr<T>>& GetAllItemsInGame() {
        Init<T>();
        return *std::static_pointer_cast<std::vector<std::shared_ptr<T>>>(itemsByType()[typeid(T)]);
    }
    // Forgets what was loaded (tests).
    static void Clear() { itemsByType().clear(); }

private:
    static std::map<std::type_index, std::shared_ptr<void>>& itemsByType() {
        static std::map<std::type_index, std::shared_ptr<void>> map;
        return map;
    }
};
