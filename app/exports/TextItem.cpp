/*
 * Builds a TextItem from a text entity: the midpoint of its extents becomes the centre and its
 * plain text comes from Getuntext or GetuntextP, with the two builders reading the extents through
 * different helpers.
 */
#include "app/exports/TextItem.h"

#include "entities/trays/facades/FBaseEnt.h"

#include "toolkit/CKQGeo.h"
#include "toolkit/KQT.h"
#include "toolkit/VYKMTXT.h"

TextItem textItemOf(cad::ObjectId id) {
    geom::Extents3d extents;
    FBaseEnt::GetEntExtents(id, extents);
    return {id, CKQGeo::Mid(extents.minPoint, extents.maxPoint), VYKMTXT(id).Getuntext()};
}

TextItem paragraphItemOf(cad::ObjectId id) {
    geom::Extents3d extents;
    KQT::GetEntExtents(id, extents);
    return {id, CKQGeo::Mid(extents.minPoint, extents.maxPoint), VYKMTXT(id).GetuntextP()};
}
