#pragma once
// Builds a list as the window's page `page` (the lists remember a list's selection in the slot of
// the page that built it), and puts the window's current page back afterwards.

#include "store/ZozazeLists.h"

class ListPageScope {
public:
    ListPageScope(ZozazeLists& lists, int page) : m_lists(lists), m_saved(lists.currentPage()) {
        lists.setCurrentPage(page);
    }
    ~ListPageScope() { m_lists.setCurrentPage(m_saved); }
    ListPageScope(const ListPageScope&) = delete;
    ListPageScope& operator=(const ListPageScope&) = delete;

private:
    ZozazeLists& m_lists;
    int m_saved;
};
