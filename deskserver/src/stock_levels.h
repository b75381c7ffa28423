// Stock per location: the demo company's item lists carry one stock figure
// each, taken as the default location's; stock adjustments (command 130) set
// or change the stock of one location, kept in stock.db of the data folder.
#pragma once

#include "demo_company.h"

#include <string>
#include <vector>

struct soap;
class ns1__ParaList;

bool OpenStockLevels(const std::string& dataDir, std::string& error);
// The reply to a stock adjustment, or null when the command is another one.
ns1__ParaList* DispatchStockCommand(struct soap* soap, ns1__ParaList* in);
// Rewrites the "inventory" of downloaded items to the stock of the location
// (empty: the default location).
void ApplyLocationStock(std::vector<Fields>& items, const std::string& location);
