/*
 * Checks that a handler with nothing registered reports that it does not contain item 1.
 */
#include <gtest/gtest.h>

#include "equipment/EquipmentHandler.h"
#include "equipment/EquipmentItem.h"

namespace {

TEST(EquipmentHandler, HoldsNoEquipmentBeforeRegistration) {
    Varkon::Equipment::EquipmentHandler handler;
    EXPECT_FALSE(handler.ContainsEquipmentItem(1));
}

}  // namespace
