#pragma once

// An object that an ObjectPool hands out and takes back.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnPull() = 0;  // leaves the pool
    virtual void OnPush() = 0;  // returns to it
};
