#pragma once
// The controls of the item flow change's dialog (ItemFlowCommandDialogs.rc).
#define IDC_ITEM_FLOW_OPERATION 1178
#define IDC_ITEM_FLOW_ID 1096
#define IDC_ITEM_FLOW_SET 1179
