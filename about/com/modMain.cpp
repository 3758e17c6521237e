#include "modMain.h"

ModMain& modMain() {
    // One copy per thread: the class is apartment-threaded and its windows belong to the
    // thread that shows them.
    thread_local ModMain state;
    return state;
}
