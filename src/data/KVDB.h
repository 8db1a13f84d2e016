// Chief header of the data subsystem: fields and their typed subclasses, records, field
// containers, the interface of bound controls and the fields unit's process-wide state.
#pragma once

#include "data/BooleanField.h"
#include "data/BoundControl.h"
#include "data/CustomField.h"
#include "data/Field.h"
#include "data/Field0.h"
#include "data/FieldContainer.h"
#include "data/FieldTypes.h"
#include "data/FieldVariant.h"
#include "data/FieldsUnit.h"
#include "data/FormulaField.h"
#include "data/KVDBRecord.h"
#include "data/LookUpField.h"
#include "data/NumericFields.h"
#include "data/StringField.h"
#include "data/ViewFormat.h"
