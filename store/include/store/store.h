// The local data store: records, tables and every record layout.
#pragma once

#include "store/document_tables.h"
#include "store/field.h"
#include "store/layouts_documents.h"
#include "store/layouts_lists.h"
#include "store/layouts_simple_txn.h"
#include "store/line_items.h"
#include "store/record.h"
#include "store/table.h"
#include "store/tables.h"
