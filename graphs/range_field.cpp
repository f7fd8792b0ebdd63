#include "range_field.h"

#include <QString>

// The field's own rounding: its text with the fields' decimals, read back.
double GRAPH_FieldRounded(double v) {
    return QString::number(v, 'f', RANGE_DECIMALS).toDouble();
}
