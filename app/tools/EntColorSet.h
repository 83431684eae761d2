#pragma once
// EntColorSet: gives entities one colour index (256: ByLayer), either the entities themselves or
// what block references show, under the status bar's progress meter. Entities that do not open
// for write are skipped.

#include "cad/Vocabulary.h"

#include <vector>

class EntColorSet {
public:
    explicit EntColorSet(int colour) : m_colour(colour) {}

    // Each entity, under the meter "正在处理对象...": one of another colour takes the colour, and a
    // block reference passes it on to its attributes; one of that colour already is left alone.
    void SetEntities(const cad::ObjectIdArray& ids) const;
    // What each block reference shows, under the meter "正在处理图块...": its attributes and every
    // entity of its definition, nested references passing the colour on to their own attributes
    // and definitions. The references themselves keep their colour. Each reference's attributes
    // are coloured under the meter "正在处理对象...", which takes over the status bar's one meter:
    // the references' meter shows no further progress once the first reference's attributes are
    // done.
    void SetBlockContents(const cad::ObjectIdArray& references) const;

    int m_colour;

private:
    // False when the entity does not open or has the colour already.
    bool colour(cad::ObjectId entity) const;
    // The definitions being walked are passed down, so a block that holds itself is walked once.
    void colourContents(cad::ObjectId reference, std::vector<cad::ObjectId>& walking) const;
};
