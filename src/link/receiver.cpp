#include "link/receiver.h"

ReplySlots reply_slots;
std::array<int32_t, kRxBufferSize> rx_buffer{};
int32_t rx_length = 0;
bool rx_active = false;
int32_t rx_index = 0;
bool reply_capture_on = false;
int reply_slot = 0;
int reply_length = 0;
int reply_byte_count = 0;
bool monitor_on = false;
bool comport_logging = false;
void (*monitor_message_hook)() = nullptr;

void handle_received_byte(int) {}
void on_comm_received() {}
void poll_received_bytes() {}
void reset_reply_capture() {}
void reset_receiver() {}
