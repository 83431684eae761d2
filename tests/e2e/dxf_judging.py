# What the end-to-end judges of DXF files written by the host share, read with ezdxf.
# Imported by the judges of the folders beside it (otherplan/, offices/).


def missing_table_records(doc):
    """A line for every model-space entity that names a layer, line type, text style or dimension
    style the file lacks: other readers then drop the name or swap in another record."""
    tables = {"layer": doc.layers, "linetype": doc.linetypes, "style": doc.styles, "dimstyle": doc.dimstyles}
    failures = []
    for entity in doc.modelspace():
        for attribute, table in tables.items():
            name = entity.dxf.get(attribute) if entity.dxf.is_supported(attribute) else None
            if name and name.lower() not in ("bylayer", "byblock") and not table.has_entry(name):
                failures.append(f"{entity.dxftype()} {entity.dxf.handle} names the {attribute} {name!r}, "
                                "which the file lacks")
    return failures


def close_boxes(a, b, tolerance):
    return a.extmin.isclose(b.extmin, abs_tol=tolerance) and a.extmax.isclose(b.extmax, abs_tol=tolerance)


def by_kind(layout):
    """A layout's entities by their DXF kind, in the layout's order."""
    kinds = {}
    for entity in layout:
        kinds.setdefault(entity.dxftype(), []).append(entity)
    return kinds


def judged_pairs(expected, written, judge, failures, pair=zip):
    """Each read entity with the written one it became, kind by kind (as `pair(originals, results)`
    pairs them), once `judge(kind, original, result)` has said what is wrong with it (None: nothing),
    each fault added to `failures`: a list of (kind, original, result). A kind written as many times
    as it was read is paired; another is a fault of its own."""
    pairs = []
    for kind, originals in expected.items():
        results = written.get(kind, [])
        if len(results) != len(originals):
            failures.append(f"{kind}: {len(originals)} read, {len(results)} written")
            continue
        for original, result in pair(originals, results):
            try:
                failure = judge(kind, original, result)
            except Exception as error:  # ezdxf cannot measure what was written
                failure = f"{kind} {original.dxf.get('handle', '?')}: {error!r}"
            if failure:
                failures.append(failure)
            pairs.append((kind, original, result))
    return pairs
