/*
 * Compares positions as digit text, so that one of any length cannot overflow an integer.
 */
#include "platform/ListValues.h"

#include "platform/AsciiCase.h"

bool IsEntryPast(const std::string& name, const std::string& prefix, int count)
{
    if (name.size() <= prefix.size() || UpperCase(name.substr(0, prefix.size())) != UpperCase(prefix))
        return false;
    const std::string position = name.substr(prefix.size());
    // As the program writes positions: digits, no leading zero but in "0".
    if (position.find_first_not_of("0123456789") != std::string::npos || (position.size() > 1 && position[0] == '0'))
        return false;
    const std::string least = std::to_string(count);
    // Without leading zeros the longer number is the larger: for count 10, "9" fails, "100"
    // passes, and "12" passes by its digits.
    return position.size() != least.size() ? position.size() > least.size() : position >= least;
}
