/*
 * Hooks two entry-type prefixes to the functions that decide their entries, so the ledger asks the
 * campaign or wall records.
 */
#include "server/adnet/AdLedgerRules.h"

#include "server/adnet/AdGateWall.h"
#include "server/adnet/OfferCampaigns.h"
#include "server/ledger/EntryRules.h"

namespace Server::AdLedgerRules {

void Add(EntryRules& rules) {
    rules.SetRecordRule(OfferCampaigns::kTypePrefix, OfferCampaigns::LedgerRule);
    rules.SetRecordRule(AdGateWall::kTypePrefix, AdGateWall::LedgerRule);
}

} // namespace Server::AdLedgerRules
