/*
 * Stores an item's index and owning list; the other operations have empty bodies.
 */
#include "ui/skinChildOne_Rs.h"

#include "ui/ScrollTool_Rs.h"

void skinChildOne_Rs::Init(int itemIndex, ScrollTool_Rs* list) {
    index = itemIndex;
    scrollTool = list;
}

void skinChildOne_Rs::Refresh(int, int) {}

void skinChildOne_Rs::RefreshScale() {}

void skinChildOne_Rs::Close() {}
