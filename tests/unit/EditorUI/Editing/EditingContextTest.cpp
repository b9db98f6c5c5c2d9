// The floors' parts of the editor's context: each floor's `Of` gives its part of the driver's context, the
// one widget functions receive, and refuses with std::bad_cast a context built without that part instead of
// reading past its end.
#include "EditorUI/Editing/EditingContext.h"
#include "EditorUI/DriverContext.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "support/EditorSession.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace KestrinEngine;

namespace {

class EditorContextParts : public KestrinTest::EditorSession { };

TEST_F(EditorContextParts, EachFloorTakesItsPartOnlyFromAContextThatHasIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    DriverContext& driver = editor_->Context();
    // Contexts of the lower floors over the driver's own services, as a floor's tests could build them.
    EditorContext plain(driver, driver.engine, driver.link, driver.driver, driver.widgets, driver.project);
    PropertiesContext properties(driver, driver.engine, driver.link, driver.driver, driver.widgets, driver.project);
    const struct {
        const char* name;
        EditorContext& context;
        bool editing;
        bool properties;
        bool driver;
    } cases[] = {
        {"the widget floor's context", plain, false, false, false},
        {"the properties floor's context", properties, true, true, false},
        {"the driver's context", driver, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EditorContext& constant = c.context;
        if (c.editing) {
            EXPECT_EQ(&EditingContext::Of(c.context), &c.context);
            EXPECT_EQ(&EditingContext::Of(constant), &c.context);
        } else {
            EXPECT_THROW(EditingContext::Of(c.context), std::bad_cast);
            EXPECT_THROW(EditingContext::Of(constant), std::bad_cast);
        }
        if (c.properties) {
            EXPECT_EQ(&PropertiesContext::Of(c.context), &c.context);
            EXPECT_EQ(&PropertiesContext::Of(constant), &c.context);
        } else {
            EXPECT_THROW(PropertiesContext::Of(c.context), std::bad_cast);
            EXPECT_THROW(PropertiesContext::Of(constant), std::bad_cast);
        }
        if (c.driver) {
            EXPECT_EQ(&DriverContext::Of(c.context), &c.context);
            EXPECT_EQ(&DriverContext::Of(constant), &c.context);
        } else {
            EXPECT_THROW(DriverContext::Of(c.context), std::bad_cast);
            EXPECT_THROW(DriverContext::Of(constant), std::bad_cast);
        }
    }
    // The driver's context reached through a floor's part shows what the driver made.
    EditorContext& received = driver;
    EXPECT_NE(EditingContext::Of(received).kitManager, nullptr);
    EXPECT_NE(EditingContext::Of(received).saver, nullptr);
    EXPECT_NE(PropertiesContext::Of(received).propertiesWindow, nullptr);
    EXPECT_NE(DriverContext::Of(received).backWindow, nullptr);
    // A context the driver never filled in has none of it.
    EXPECT_EQ(properties.kitManager, nullptr);
    EXPECT_EQ(properties.propertiesWindow, nullptr);
}

} // namespace
