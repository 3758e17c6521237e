#include "about/com/modMain.h"

#include "about/com/ServerUse.h"

void HeldIcon::Set(comqt::ComPtr<ComPicture> icon) {
    const bool held = bool(icon_);
    icon_ = std::move(icon);
    if (!held && icon_) ServerObjectCreated();
    if (held && !icon_) ServerObjectReleased();
}

ModMain& modMain() {
    // One copy per thread: the class is apartment-threaded and its windows belong to the
    // thread that shows them.
    thread_local ModMain state;
    return state;
}
