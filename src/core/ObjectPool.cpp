/*
 * Takes the oldest idle object from a pool and makes type names readable for log messages.
 */
#include "core/ObjectPool.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

IPoolable* ObjectPool::PoolItem::TakeItem() {
    // The caller checks HasItem() first: front() on an empty deque is undefined.
    IPoolable* item = queue.front();
    queue.pop_front();
    return item;
}

std::string ObjectPool::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns malloc'ed memory, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? name.get() : type.name();
}
