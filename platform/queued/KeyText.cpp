#include "platform/queued/KeyText.h"

#include "platform/Win.h"

unsigned KeyText::characterOf(unsigned vk, bool shift)
{
    if (vk >= 'A' && vk <= 'Z')
        return shift ? vk : vk - 'A' + 'a';
    if (vk >= win::VK_NUMPAD0 && vk <= win::VK_NUMPAD0 + 9)
        return '0' + (vk - win::VK_NUMPAD0);
    switch (vk) {
    case win::VK_MULTIPLY: return '*';
    case win::VK_ADD: return '+';
    case win::VK_SUBTRACT: return '-';
    case win::VK_DECIMAL: return '.';
    case win::VK_DIVIDE: return '/';
    default: break;
    }
    if ((vk >= '0' && vk <= '9') || vk == win::VK_SPACE || vk == win::VK_RETURN || vk == win::VK_BACK ||
        vk == win::VK_TAB || vk == win::VK_ESCAPE)
        return vk;
    return 0;
}
