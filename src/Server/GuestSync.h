#pragma once

#include <functional>
#include <memory>
#include <string>

class Server;

// Guest accounts: registers the device's guest, merges it into the social account at a
// login and the social account back into it at a logout.
class GuestSync : public std::enable_shared_from_this<GuestSync> {
public:
    using Callback = std::function<void(const std::string& userId)>;

    static std::shared_ptr<GuestSync> Create() { return std::shared_ptr<GuestSync>(new GuestSync()); }

    void onStart(bool guest, Callback callback, const std::string& socialId = "");
    void onDisconnect(Callback callback);

    // Registers the guest id (the answer's secret is kept); then calls back with success.
    static void RegisterGuest(const std::string& guestId, std::function<void(bool)> done);
    // Merges source into target; both accounts' secrets are on this device. Calls back
    // whether the server took the merge. The settings (music, sound) go along only from an
    // account into its guest: a guest's never replace the account's.
    static void Merge(const std::string& target, const std::string& source, std::function<void(bool merged)> done);
    // A guest of a page, whose id the browser keeps: his progress goes into the next social
    // account that starts here, as a device's guest does.
    static void WebGuestStart(const std::string& guestId);

private:
    GuestSync() = default;
    void GuestStart();
    void SocialStart(const std::string& socialId);
    void Logout();
    void Finish(const std::string& userId);
    void RegisterThenAgain(const std::string& guestId, void (GuestSync::*step)());

    Callback mCallback;
    bool server_connection = true;
};
