#pragma once
// A drawing of the test's own, made the working drawing while the test runs, with helpers that put
// entities and layers into it.

#include "cad/Database.h"
#include "cad/Entity.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace toolkittest {

// Parses script text with the parser cadhost uses and queues its items as the user's input.
void feed(std::string_view script);
// Empties the input stream and the command-line transcript.
void clearInput();

class WorkingDrawing : public ::testing::Test {
protected:
    WorkingDrawing();
    ~WorkingDrawing() override;

    // Appends the entity to model space and closes it.
    cad::ObjectId add(cad::Entity* entity);
    // A line in model space.
    cad::ObjectId addLine();
    // A new layer of that name.
    cad::ObjectId addLayer(const std::string& name);
    // Puts the entity on a new locked layer.
    void lockEntitysLayer(cad::ObjectId entity);
    // Registers an application name in the drawing.
    void registerApp(const std::string& name);
    // The application's group on the object, or null.
    cad::ResBufPtr groupOf(cad::ObjectId id, const std::string& app);

    cad::Database db;
};

} // namespace toolkittest
