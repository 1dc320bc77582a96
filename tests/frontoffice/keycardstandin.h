#pragma once

// A key-card window stand-in: registered under the family's window name, it
// keeps every value handed to it.

#include "platform/form.h"
#include "platform/windowregistry.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace keycardtest {

template <class T>
class StandIn : public QWidget, public platform::Form {
public:
    explicit StandIn(std::shared_ptr<std::vector<T>> seen)
    {
        onHandoff<T>([seen](const T &v) { seen->push_back(v); });
    }
};

// Registers the stand-in and returns the values it will receive.
template <class T>
std::shared_ptr<std::vector<T>> registerStandIn(const QString &name)
{
    auto seen = std::make_shared<std::vector<T>>();
    platform::windows().add(name, [seen] { return new StandIn<T>(seen); });
    return seen;
}

} // namespace keycardtest
