/*
 * Checks that a freshly constructed document holds no components.
 */
#include <gtest/gtest.h>
#include "document/SondrelDoc.h"
TEST(Smoke, EmptyDocument) { CSondrelDoc doc; EXPECT_EQ(doc.componentCount(), 0); }
