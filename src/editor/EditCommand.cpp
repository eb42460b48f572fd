/*
 * Which of the two optional pieces is set picks the action: only the later one inserts, only the
 * earlier one erases, both replace.
 */
#include "editor/EditCommand.h"

#include "engine/platform/Contract.h"

void EditCommand::Apply(Layout& layout) const {
    if (!before_) {
        (void)layout.Insert(at_.index, *after_);
    } else if (!after_) {
        PC_ASSERT(layout.At(at_) == *before_, "an erase finds the piece it took out");
        layout.Erase(at_);
    } else {
        PC_ASSERT(layout.At(at_) == *before_, "a change finds the piece as it was");
        layout.Replace(at_, *after_);
    }
}

void EditCommand::Extend(const EditCommand& later) {
    PC_ASSERT(isChange() && later.isChange() && later.at_ == at_, "only changes of one piece run together");
    // before_ stays, so A to B extended by B to C undoes straight to A.
    after_ = later.after_;
}
