/*
 * Measures two things against a limit: how deep JSON text nests, by one pass over its bytes, and
 * how many unhandled inbox entries a recipient has, by one query in the caller's transaction.
 */
#include "RequestLimits.h"

namespace gameserver {

bool JsonNestingWithin(std::string_view text, int limit)
{
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The escaped byte is skipped, so \" does not end a string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit)
                return false;
        } else if ((c == ']' || c == '}') && depth > 0)
            --depth;
    }
    return true;
}

std::optional<std::string> InboxRefusal(SqlTransaction& tx, const std::string& kind, const std::string& to,
    const std::string& from)
{
    // Over no rows SUM is NULL, which COALESCE turns into 0 for Int(1).
    const auto rows = tx.Exec("SELECT COUNT(*), COALESCE(SUM(CASE WHEN from_user = $2 AND kind = $3 THEN 1 ELSE 0 END), 0)"
                              " FROM inbox WHERE to_user = $1 AND state = 'new'",
        {to, from, kind});
    if (rows.at(0).Int(0) >= MAX_OPEN_ENTRIES_PER_RECIPIENT)
        return "the recipient's inbox is full";
    if (rows.at(0).Int(1) >= MAX_OPEN_ENTRIES_PER_SENDER)
        return "the recipient has enough unhandled " + kind + "s from you";
    return std::nullopt;
}

} // namespace gameserver
