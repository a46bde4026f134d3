#pragma once

#include "platform/platform.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <type_traits>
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
        const auto replacement = overrides_.find(&provider);
        std::shared_ptr<T> created = replacement != overrides_.end()
                                         ? std::static_pointer_cast<T>(replacement->second(*this))
                                         : std::shared_ptr<T>(provider.create(*this));
        T& instance = *created;
        index_.emplace(&provider, instances_.size());
        instances_.emplace_back(std::move(created));
        creationOrder_ << QLatin1String(provider.name);
        return instance;
    }

    // Creates an entry with another factory than its own: for tests that need one service built
    // differently while everything around it stays real. Has no effect once the entry exists.
    template <typename T>
    void overrideWith(const Provider<T>& provider,
                      std::type_identity_t<std::function<std::unique_ptr<T>(ServiceContainer&)>> create)
    {
        overrides_[&provider] = [create = std::move(create)](ServiceContainer& container) {
            return std::shared_ptr<void>(std::shared_ptr<T>(create(container)));
        };
    }

    const Platform& platform() const { return platform_; }
    // Names of the entries created so far, in creation order.
    QStringList creationOrder() const { return creationOrder_; }

private:
    Platform platform_;
    std::vector<std::shared_ptr<void>> instances_;
    std::unordered_map<const void*, std::size_t> index_;
    std::unordered_map<const void*, std::function<std::shared_ptr<void>(ServiceContainer&)>> overrides_;
    QStringList creationOrder_;
};
