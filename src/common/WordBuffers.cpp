/*
 * Clears and deletes entries of the shared parallel buffers. Neither function touches WordBuffer1,
 * and deletion is bounded by WordBuffer2's size while skipping any other list too short to hold
 * entry i.
 */
#include "common/WordBuffers.h"

void ClearWordBuffers(WordBuffers& b) {
    b.WordBuffer2.clear();
    b.WordBuffer3.clear();
    b.WordBuffer4.clear();
    b.WordBuffer5.clear();
    b.WordBuffer6.clear();
    b.WordBuffer7.clear();
}

void DeleteWordBufferItem(WordBuffers& b, int i) {
    if (i < 0 || i >= b.WordBuffer2.size())
        return;
    // WordBuffer1 and WordBuffer5 are not parallel in the windows that delete.
    for (QStringList* list : {&b.WordBuffer2, &b.WordBuffer3, &b.WordBuffer4, &b.WordBuffer6,
                              &b.WordBuffer7}) {
        if (i < list->size())
            list->removeAt(i);
    }
}
