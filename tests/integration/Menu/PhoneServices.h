#pragma once

#include "Model/SocialFriend.h"

#include "ServerProcess.h"
#include "SocialProcess.h"
#include "Storage.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace zestrel::test {

// The phone's game as a player has it: its social client signs in at the stand-in, and its
// game server is a real one that checks the player's token with the stand-in. The game
// reads where they are from its settings when it starts.
class PhoneServices {
public:
    PhoneServices(const servertest::SocialProcess& social, const std::string& login, const std::string& password,
        const std::string& name = "invite-mobile")
        : mServer(name, "sqlite", {"--social-url", social.Url(), "--social-ca", social.CertificatePath()})
    {
        mServer.Start();
        // One client fetches from both, the friends' pictures and the game server.
        const std::string authorities = mServer.Folder() + "/authorities.pem";
        {
            std::ofstream bundle(authorities, std::ios::binary);
            for (const std::string& pem : {mServer.CertificatePath(), social.CertificatePath()})
                bundle << std::ifstream(pem, std::ios::binary).rdbuf() << "\n";
        }
        Set("ZESTREL_SERVER_URL", mServer.Url());
        Set("ZESTREL_SERVER_CA", authorities);
        Set("ZESTREL_SOCIAL_URL", social.Url());
        Set("ZESTREL_SOCIAL_CA", social.CertificatePath());
        Set("ZESTREL_SOCIAL_LOGIN", login);
        Set("ZESTREL_SOCIAL_PASSWORD", password);
    }
    ~PhoneServices()
    {
        for (const std::string& name : mSet)
            ::unsetenv(name.c_str());
    }
    PhoneServices(const PhoneServices&) = delete;
    PhoneServices& operator=(const PhoneServices&) = delete;

    // The friends who play have played before: each has a record on the game server.
    void AddPlayers(const std::vector<SocialFriend>& friends) const
    {
        auto storage = gameserver::OpenSqlite(mServer.Storage().substr(std::string("sqlite:").size()));
        storage->Run([&](gameserver::SqlTransaction& tx) {
            for (const SocialFriend& pal : friends)
                tx.Exec("INSERT INTO users (user_id, ha1, firstname) VALUES ($1, '-', $2)", {pal.uid, pal.name});
        });
    }
    // A request a friend sent the player, in the game server's inbox.
    void AddRequest(const std::string& entry, const std::string& from, const std::string& to,
        const std::string& type) const
    {
        auto storage = gameserver::OpenSqlite(mServer.Storage().substr(std::string("sqlite:").size()));
        storage->Run([&](gameserver::SqlTransaction& tx) {
            tx.Exec("INSERT INTO inbox (entry_id, kind, to_user, from_user, type, value, state, created) VALUES ($1,"
                    " 'request', $2, $3, $4, '1', 'new', 0)",
                {entry, to, from, type});
        });
    }
    const servertest::ServerProcess& Server() const { return mServer; }

private:
    void Set(const std::string& name, const std::string& value)
    {
        ::setenv(name.c_str(), value.c_str(), 1);
        mSet.push_back(name);
    }

    servertest::ServerProcess mServer;
    std::vector<std::string> mSet;
};

} // namespace zestrel::test
