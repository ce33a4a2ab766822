/*
 * Finds a parsed object by mapping its id to its index.
 */
#include "persistence/nrbf/Graph.h"

namespace nrbf {

const Object* Graph::Find(std::int32_t id) const {
    auto found = m_index.find(id);
    return found == m_index.end() ? nullptr : &m_objects[found->second];
}

}  // namespace nrbf
