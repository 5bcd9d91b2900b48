/*
 * Records a slot's resting position at awake and holds its prop number and one link, which setLink
 * writes and link reads.
 */
#include "kit/dressup/obj_manager.h"

#include "platform/core/object.h"

namespace kit::dressup {

void ObjManager::describe(reflect::Type<ObjManager>& t)
{
    t.field("btn", &ObjManager::btn)
        .field("myID", &ObjManager::myID)
        .field("myStartPos", &ObjManager::myStartPos)
        .field("isDragable", &ObjManager::isDragable)
        .field("myParts", &ObjManager::myParts);
}

void ObjManager::awake() { myStartPos = object().transform().localPosition(); }

void ObjManager::setItemIds(int id, int) { myID = id; }

core::Object* ObjManager::link() const { return myParts.empty() ? nullptr : myParts[0].get(); }

void ObjManager::setLink(core::Object* other)
{
    // An empty list gets its first entry here, so index 0 exists; later calls overwrite that
    // entry.
    if (myParts.empty())
        myParts.emplace_back();
    myParts[0] = other;
}

} // namespace kit::dressup
