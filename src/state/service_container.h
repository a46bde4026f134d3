#pragma once

#include "platform/platform.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class ServiceContainer;

// A global, immutable description of how to create one service or state holder.
template <typename T>
struct Provider {
    const char* name;
    std::function<std::unique_ptr<T>(ServiceContainer&)> create;
};

// The application-wide registry. Each entry is created lazily on its first read, once,
// depth first through the entries its factory reads, and lives until the container ends.
class ServiceContainer {
public:
    explicit ServiceContainer(Platform platform) : platform_(std::move(platform)) {}
    ~ServiceContainer()
    {
        // Later entries may hold references to earlier ones: end them first.
        while (!instances_.empty())
            instances_.pop_back();
    }
    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;

    template <typename T>
    T& read(const Provider<T>& provider)
    {
        if (const auto found = index_.find(&provider); found != index_.end())
            return *static_cast<T*>(instances_[found->second].get());
        std::unique_ptr<T> created = provider.create(*this);
        T& instance = *created;
        index_.emplace(&provider, instances_.size());
        instances_.emplace_back(std::shared_ptr<T>(std::move(created)));
        creationOrder_ << QLatin1String(provider.name);
        return instance;
    }

    const Platform& platform() const { return platform_; }
    // Names of the entries created so far, in creation order.
    QStringList creationOrder() const { return creationOrder_; }

private:
    Platform platform_;
    std::vector<std::shared_ptr<void>> instances_;
    std::unordered_map<const void*, std::size_t> index_;
    QStringList creationOrder_;
};
