#pragma once

#include "platform/errors.h"

namespace dayvex {

// A sync that cannot go on: the server cannot be reached, refuses the login, answers with
// something that is no calendar server's answer, or the settings are unusable. The message says
// what happened in words the user can act on.
class ESyncError final : public RunTimeError
{
public:
    explicit ESyncError(const std::string &message)
        : RunTimeError(message)
    {}
};

} // namespace dayvex
