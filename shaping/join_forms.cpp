/*
 * Spells a join context as three digits, which needs classes below 10.
 */
#include "shaping/join_forms.h"

namespace kvd::shaping {

std::string JoinContext::ToString() const {
    return {static_cast<char>('0' + left), static_cast<char>('0' + self),
            static_cast<char>('0' + right)};
}

} // namespace kvd::shaping
