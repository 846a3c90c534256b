#pragma once

// Explicit release of everything a component holds: clock registrations, owned
// components, display objects, lists and stored callbacks. May be called twice.
class IDeleteable {
public:
    virtual ~IDeleteable() = default;
    virtual void Delete() = 0;
};
