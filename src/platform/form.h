#pragma once

#include <any>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace platform {

// The life every window of the window registry shares. A window class
// derives from a QWidget class and from Form:
//
//     class isitipe : public QWidget, public platform::Form { ... };
//
// (ListWindow and EntryWindow in listwindow.h already do both.)
//
// - load() is the window's load: the registry runs it once, right after it
//   created the window and before any caller touches it. The constructor
//   builds the controls; load() does what needs the finished object (virtual
//   calls, the first isi_data()).
// - isi_data() is the window's reload. Other windows reach it through
//   WindowRegistry::reload(name); it does nothing unless the window
//   overrides it.
// - Hand-offs: a window that other folders open declares each value type it
//   takes with onHandoff<T>() in its constructor. The registry hands a value
//   on with receive(); the window applies it on top of its current state.
//   The value types live in src/handoffs/ (one header per window), so the
//   caller needs that header only, never the window's own.
class Form {
public:
    Form() = default;
    virtual ~Form() = default;
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    virtual void load() {}
    virtual void isi_data() {}

    // Applies a hand-off value through the handler declared for its type.
    // False (and nothing done) when the window declared none.
    bool receive(const std::any &value)
    {
        const auto it = m_handoffs.find(std::type_index(value.type()));
        if (it == m_handoffs.end())
            return false;
        it->second(value);
        return true;
    }

    template <class T>
    bool takes() const
    {
        return m_handoffs.count(std::type_index(typeid(T))) != 0;
    }

protected:
    // Declares that the window takes values of type T and how it applies
    // them. A second declaration for the same type replaces the first.
    template <class T>
    void onHandoff(std::function<void(const T &)> apply)
    {
        m_handoffs[std::type_index(typeid(T))] = [apply = std::move(apply)](const std::any &v) {
            apply(std::any_cast<const T &>(v));
        };
    }

private:
    std::unordered_map<std::type_index, std::function<void(const std::any &)>> m_handoffs;
};

} // namespace platform
