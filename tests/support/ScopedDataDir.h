#pragma once
#include <string>

#include "support/ScratchDir.h"

// A fresh, empty persistent data directory for one test (the saves go below it), with nothing
// held by the save code from before; removed again at the end of the scope.
class ScopedDataDir {
public:
    ScopedDataDir();
    ~ScopedDataDir();
    ScopedDataDir(const ScopedDataDir&) = delete;
    ScopedDataDir& operator=(const ScopedDataDir&) = delete;
    const std::string& path() const { return m_path; }

private:
    ScratchDir m_dir{"data"};
    std::string m_path = m_dir.string();
};
