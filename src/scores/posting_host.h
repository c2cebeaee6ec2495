#pragma once
#include <cstdint>
#include <string>

namespace tinselor {

// What the score book needs of the game to post a score: the player's answers, the service and
// the recordings that tell what happened. The book decides; the host only asks, sends and plays.
class PostingHost {
public:
    virtual ~PostingHost() = default;
    // "Post the score that is waiting?", true for Y.
    virtual bool askToPostHeldScore() = 0;
    // "Are you sure?", true for Y.
    virtual bool confirmPost() = 0;
    // Sends the score to the board as the player now named, and gives the service's answer as it
    // came: the empty text when none came.
    virtual std::string sendScore(const std::string& boardId, int32_t points) = 0;
    // Plays a recording (its path under the sound folder) to its end.
    virtual void tell(const char* recording) = 0;
    // After a post, the boards and the version are fetched while the service is fresh in mind.
    virtual void refreshAfterPost() = 0;
};

}  // namespace tinselor
