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
