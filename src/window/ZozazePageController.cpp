/*
 * Looks up the shown wine's current slot in the store by its identity.
 */
#include "ZozazePageController.h"

#include "store/ZozazeStore.h"

int ZozazePageController::shownSlot() const {
    return m_store.FindWine(m_shown);
}
