#pragma once
// Helpers on entity chains: the interference test of a new entity against the drawing,
// re-opening a closed chain at an entity, hanging a new entity into a chain, removing a path
// number, distances along an entity and an entity's end direction.

#include <cstdint>

#include "core/angles.h"

namespace cnc {


// answerflag = first entity that e touches (0 none). Mode 0 tests every entity, -1 those of
// a higher path, -2 those of another path; skip1 and skip2 never count.
void findtouching(int16_t e, int16_t skip1, int16_t skip2, int16_t unused, int16_t mode);
void restartchain(int16_t s);      // the closed chain firstent..lastent re-opened at s
void insertentityafter();          // NLS takes pickedentity's attributes, linked after it
void linkcopiedentity();           // NLS takes them and ends the chain after pickedentity
void removepath();                 // path removepathno leaves its entities
void measurealong(float& result);  // along pickedentity from its start to alongpoint
void distancetopoint(float& result);    // the same for entity pickedentity of DWG2
void tempdistancealong(float& result);  // the same for tempentity
void getentityangle();             // anglereg = direction of travel at the end of indexreg
void plotpath(int16_t colour);     // path curpath drawn in a colour
void redrawplain();                // the window cleared, every entity in pen 15
void plotcolour15();               // every entity in pen 15 over what is drawn
void setopportunitysize();         // oppheight, oppwidth from the kerf width

// The touch search answers from a grid over the entities while a pass is open; the bridge
// steps open one around their many calls. Entities appended in the pass are scanned.
struct touchindexpass {
    touchindexpass();
    ~touchindexpass();
    touchindexpass(const touchindexpass&) = delete;
    touchindexpass& operator=(const touchindexpass&) = delete;
};

}  // namespace cnc
