#pragma once

// The purchase entry of the mobile stores. The store client is set up later, once the
// product list is known; creating the entry does nothing further.
class MobilePurchase {
public:
    MobilePurchase() = default;
};
