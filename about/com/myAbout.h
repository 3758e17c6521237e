#pragma once
// The class myAbout: its default interface _myAbout over the shared state and windows.
#include "About.h"

// A new instance asked for `iid`; the instance counts as a live object of the server.
ComStatus CreateMyAbout(const ComGuid* iid, void** object);
#include "about/com/ServerUse.h"
