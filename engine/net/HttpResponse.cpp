/*
 * Finds a header by walking the list backwards; lengths are compared first because a string_view
 * need not end in a null.
 */
#include "engine/net/HttpResponse.h"

#include <strings.h>

namespace engine {

std::string HttpResponse::header(std::string_view name) const
{
    for (auto it = headers.rbegin(); it != headers.rend(); ++it)
        if (it->first.size() == name.size() &&
            strncasecmp(it->first.data(), name.data(), name.size()) == 0)
            return it->second;
    return {};
}

} // namespace engine
