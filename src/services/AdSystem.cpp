/*
 * Collects Ads entities only while they carry all six components together, lets each one through
 * the filter, then leaves the batch untouched, flagging nothing destroyed.
 */
#include "services/AdSystem.h"

#include "generated/Contexts.h"

AdSystem::AdSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ads().CreateCollector(AdsMatcher::AllOf(
          AdsMatcher::RequestBanner(), AdsMatcher::RequestInterstitial(), AdsMatcher::RequestRewarded(),
          AdsMatcher::RewardedFailed(), AdsMatcher::RewardedSkipped(), AdsMatcher::RewardedSuccessful()))) {}

bool AdSystem::Filter(AdsEntity& /*entity*/) {
    return true;
}

void AdSystem::Execute(std::vector<AdsEntity*>& /*entities*/) {}
