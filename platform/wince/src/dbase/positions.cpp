// Order-statistic trees of sort keys, one per (database, key column) sought
// by position, at most a few at a time.
#include "positions.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <array>
#include <list>

#include "wince/dbase.h"

using wince::objectstore::Query;
using wince::objectstore::StoreAccess;

namespace wince::dbase::positions {
namespace {

// Keys compare as their bytes do, as SQLite compares the blobs.
using KeyTree = __gnu_pbds::tree<std::string, __gnu_pbds::null_type, std::less<std::string>,
                                 __gnu_pbds::rb_tree_tag, __gnu_pbds::tree_order_statistics_node_update>;

struct Order {
  int64_t db = 0;
  int column = 0;
  uint64_t generation = 0;
  int64_t data_version = -1;  // of the store when the tree was last in step
  KeyTree keys;
};

constexpr size_t kMaxOrders = 4;

// Most recently used first; guarded by the store's lock, which every caller holds.
std::list<Order>& Orders() {
  static auto* orders = new std::list<Order>;
  return *orders;
}

// Changes when another connection commits to the store.
int64_t DataVersion(StoreAccess& access) {
  Query q(access, "PRAGMA data_version");
  return q.Step() == SQLITE_ROW ? q.Int(0) : -1;
}

bool InStep(StoreAccess& access, const Order& order) {
  return order.generation == access.generation() && order.data_version >= 0 &&
         order.data_version == DataVersion(access);
}

const std::string& KeysSql(int column) {
  static const std::array<std::string, CEDB_MAXSORTORDER> sql = [] {
    std::array<std::string, CEDB_MAXSORTORDER> all;
    for (int c = 0; c < CEDB_MAXSORTORDER; ++c) {
      std::string k(1, 'k');
      k += static_cast<char>('0' + c);
      all[c] = "SELECT " + k + " FROM cedb_records WHERE db=?1 AND " + k + " IS NOT NULL ORDER BY " + k;
    }
    return all;
  }();
  return sql[column];
}

// The tree of an order, in step with the store; null when the store cannot be read.
Order* Find(StoreAccess& access, int64_t db, int column) {
  auto& orders = Orders();
  auto it = orders.begin();
  while (it != orders.end() && !(it->db == db && it->column == column)) ++it;
  if (it != orders.end()) {
    orders.splice(orders.begin(), orders, it);
    if (InStep(access, orders.front())) return &orders.front();
  } else {
    if (orders.size() >= kMaxOrders) orders.pop_back();
    orders.emplace_front();
  }
  Order& order = orders.front();
  order.db = db;
  order.column = column;
  order.generation = access.generation();
  order.data_version = DataVersion(access);
  order.keys.clear();
  Query q(access, KeysSql(column).c_str());
  q.Bind(1, db);
  int rc;
  while ((rc = q.Step()) == SQLITE_ROW) order.keys.insert(q.Blob(0));
  if (rc != SQLITE_DONE || order.data_version < 0) {
    orders.pop_front();
    return nullptr;
  }
  return &order;
}

}  // namespace

bool KeyAt(StoreAccess& access, int64_t db, int column, int64_t position, std::string& key) {
  Order* order = Find(access, db, column);
  if (!order || position < 0 || position >= static_cast<int64_t>(order->keys.size())) return false;
  key = *order->keys.find_by_order(static_cast<size_t>(position));
  return true;
}

int64_t CountBelow(StoreAccess& access, int64_t db, int column, const std::string& key) {
  Order* order = Find(access, db, column);
  return order ? static_cast<int64_t>(order->keys.order_of_key(key)) : 0;
}

int64_t CountUpTo(StoreAccess& access, int64_t db, int column, const std::string& key) {
  Order* order = Find(access, db, column);
  if (!order) return 0;
  auto below = static_cast<int64_t>(order->keys.order_of_key(key));
  return below + (order->keys.find(key) != order->keys.end() ? 1 : 0);
}

int64_t Count(StoreAccess& access, int64_t db, int column) {
  Order* order = Find(access, db, column);
  return order ? static_cast<int64_t>(order->keys.size()) : 0;
}

void NoteRow(StoreAccess& access, int64_t db, const std::string* old_keys, const std::string* new_keys,
             int columns) {
  for (Order& order : Orders()) {
    if (order.db != db) continue;
    // A tree behind another process's writes is built again when next used.
    if (order.column >= columns || !InStep(access, order)) {
      order.data_version = -1;
      continue;
    }
    if (old_keys) order.keys.erase(old_keys[order.column]);
    if (new_keys) order.keys.insert(new_keys[order.column]);
  }
}

void Forget(int64_t db) {
  Orders().remove_if([db](const Order& order) { return order.db == db; });
}

}  // namespace wince::dbase::positions
