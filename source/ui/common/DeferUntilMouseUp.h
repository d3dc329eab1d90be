#pragma once

#include <functional>

namespace harvane
{

/** Runs the function later on the message thread, at the first moment no mouse button (left,
    right or middle) is down, so that a popup opened from a press does not receive the release
    of that same press. While a button stays down it looks again every 10 ms.
    Example: deferUntilMouseUp ([safe] { if (safe != nullptr) safe->openPopup(); });
*/
void deferUntilMouseUp (std::function<void()> function);

} // namespace harvane
