#pragma once

#include "Common/PopupsBase/CommonPopupBase.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class DisplayObject;
class DisplayObjectContainer;
class Image;
class ScrollContainer;
class TextField;
}
class GroupAvatarLoader;
class TiledButton3;

// The gifts and requests friends sent: each row accepts (a life, help, an answer) or is
// deleted; the list is read from the game server at every opening.
class InboxPopup : public CommonPopupBase {
public:
    struct InboxMessage {
        std::string message_type; // "gift" or "request"
        std::string message_subject; // "life" or "unlock"
        double value = 1;
        std::string uid;
        std::string id;
    };

    InboxPopup();
    void Build() override;
    void ReInitPopup(const PopupArgs& args) override;
    void OnHided() override;

    void getMessages();
    void onError();
    // A life gift is kept, not taken, while the lives are full.
    static bool LivesFullFor(const InboxMessage& message);
    void acceptButtonHandler(const std::string& id);
    void deleteButtonHandler(const std::string& id);
    // The record of a confirmed answer: the request marked answered on the game server.
    static void enableRequests(const std::shared_ptr<nlohmann::json>& data, std::function<void(bool)> done);
    // Whether the answer to that request is on its way and not confirmed yet.
    bool Answering(const std::string& id) const { return mAnswering.count(id) != 0; }
    // The accept button of the row of that entry, or null.
    std::shared_ptr<engine::DisplayObject> AcceptButton(const std::string& id) const;

    const std::vector<InboxMessage>& Messages() const { return all_messages; }
    bool EmptyTextShown() const;
    // The delete cross of the row of that entry, or null.
    std::shared_ptr<engine::DisplayObject> DeleteCross(const std::string& id) const;

private:
    void ListFromModel();
    void renderMessages();
    void placeAvatar(const std::string& regionName);
    void MarkHandled(const InboxMessage& message);

    std::vector<InboxMessage> all_messages;
    std::shared_ptr<engine::ScrollContainer> mList;
    std::shared_ptr<engine::DisplayObjectContainer> mRows;
    std::shared_ptr<engine::TextField> mTitle;
    std::shared_ptr<engine::TextField> mEmptyText;
    std::shared_ptr<TiledButton3> mClose;
    std::shared_ptr<engine::DisplayObject> mClosePlate;
    std::shared_ptr<GroupAvatarLoader> mLoader;
    struct AvatarPlace {
        std::string id;
        float x = 0;
        float y = 0;
        std::shared_ptr<engine::Image> picture;
    };
    std::vector<AvatarPlace> avatar_places;
    std::set<std::string> mAnswering;
};
