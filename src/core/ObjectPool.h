#pragma once
#include <deque>
#include <map>
#include <string>
#include <typeindex>

#include "core/IPoolable.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scene.h"

// A pool of idle scene objects per component type T (an IPoolable), made from one template.
class ObjectPool final : public engine::Component {
public:
    struct PoolItem {
        engine::Template tmpl;
        engine::GameObject* transform = nullptr;  // parent of new objects
        std::deque<IPoolable*> queue;             // idle, oldest first
        bool HasItem() const { return !queue.empty(); }
        IPoolable* TakeItem();
        void PutItem(IPoolable* item) { queue.push_back(item); }
    };

    std::map<std::type_index, PoolItem> pool;

    // The first Declare of a type keeps its template and parent; each adds `amount` objects.
    template <class T>
    void Declare(engine::Template tmpl, int amount, engine::GameObject* parent = nullptr) {
        if (!pool.count(typeid(T)))
            pool[typeid(T)] = PoolItem{std::move(tmpl), parent ? parent : &gameObject(), {}};
        for (int i = 0; i < amount; ++i)
            AddItemToPull<T>();
    }
    template <class T>
    void AddItemToPull() {
        PoolItem* item = Find<T>();
        if (!item) return;
        engine::GameObject* object = scene().Instantiate(item->tmpl, {}, item->transform);
        Push<T>(object->GetComponent<T>());
    }
    // An idle object (a new one when none is idle); nullptr for a type never declared.
    template <class T>
    T* Pull() {
        PoolItem* item = Find<T>();
        if (!item) return nullptr;
        if (!item->HasItem()) AddItemToPull<T>();
        if (!item->HasItem()) return nullptr;
        IPoolable* pulled = item->TakeItem();
        pulled->OnPull();
        return static_cast<T*>(pulled);
    }
    template <class T>
    void Push(T* object) {
        if (!object) {
            engine::Log::Error("Push<" + TypeName(typeid(T)) + ">(null)");
            return;
        }
        PoolItem* item = Find<T>();
        if (!item) return;
        object->OnPush();
        item->PutItem(object);
    }

private:
    template <class T>
    PoolItem* Find() {
        auto it = pool.find(typeid(T));
        if (it != pool.end()) return &it->second;
        engine::Log::Error("ObjectPool: " + TypeName(typeid(T)) + " was never declared");
        return nullptr;
    }
    static std::string TypeName(const std::type_info& type);
};
