#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Every test class of a test executable registers itself here; the shared main runs them all
// (or the one named by the first command-line argument).
namespace testing_support {

struct RegisteredTest {
    const char* name;
    std::function<std::unique_ptr<QObject>()> create;
};

std::vector<RegisteredTest>& registeredTests();

struct TestRegistration {
    TestRegistration(const char* name, std::function<std::unique_ptr<QObject>()> create)
    {
        registeredTests().push_back({name, std::move(create)});
    }
};

} // namespace testing_support

#define QUILLMAR_TEST(TestClass)                                                                   \
    static const testing_support::TestRegistration registration_##TestClass{                      \
        #TestClass, [] { return std::make_unique<TestClass>(); }}
