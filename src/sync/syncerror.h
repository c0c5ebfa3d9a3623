#pragma once

#include "platform/errors.h"

namespace dayvex {

// A sync that cannot go on: the server cannot be reached, refuses the login, answers with
// something that is no calendar server's answer, or the settings are unusable. The message says
// what happened in words the user can act on.
class ESyncError final : public RunTimeError
{
public:
    // The failures a caller settles in a way of its own; the others only end the sync.
    enum class Reason {
        Other,
        LoginWanted,   // the server asks for a login and no password is known
        AnswerTooLong, // an answer longer than the client takes
    };

    explicit ESyncError(const std::string &message, Reason reason = Reason::Other)
        : RunTimeError(message)
        , reason_(reason)
    {}

    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

} // namespace dayvex
