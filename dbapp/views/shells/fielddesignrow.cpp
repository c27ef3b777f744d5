/*
 * Builds a design row from a field description, adding its type's name.
 */
#include "views/shells/fielddesignrow.h"

#include "core/fieldtype.h"

FieldDesignRow::FieldDesignRow(const FieldDescription& rField)
    : FieldDescription(rField), aTypeName(GetFieldTypeName(rField.nType)) {}

FieldDesignRow::~FieldDesignRow() = default;
