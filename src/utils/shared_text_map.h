#pragma once

#include "utils/ordered_map.h"

#include <memory>

// A TextMap that copies share: copying a photo copies a pointer, not its hundreds of tags. The
// map cannot change; a new value replaces it.
class SharedTextMap {
public:
    SharedTextMap() : map_(emptyMap()) {}
    // Implicit, so that a TextMap can be given wherever a SharedTextMap is expected.
    SharedTextMap(TextMap map) : map_(std::make_shared<const TextMap>(std::move(map))) {}

    operator const TextMap&() const { return *map_; }
    const TextMap& map() const { return *map_; }

    TextMap::const_iterator begin() const { return map_->begin(); }
    TextMap::const_iterator end() const { return map_->end(); }
    TextMap::const_iterator find(const QString& key) const { return map_->find(key); }
    bool contains(const QString& key) const { return map_->find(key) != map_->end(); }
    const QString& at(const QString& key) const { return map_->at(key); }
    qsizetype size() const { return qsizetype(map_->size()); }
    bool empty() const { return map_->empty(); }

    bool operator==(const SharedTextMap& other) const { return map_ == other.map_ || *map_ == *other.map_; }
    bool operator==(const TextMap& other) const { return *map_ == other; }

private:
    static const std::shared_ptr<const TextMap>& emptyMap()
    {
        static const std::shared_ptr<const TextMap> empty = std::make_shared<const TextMap>();
        return empty;
    }

    std::shared_ptr<const TextMap> map_;
};
