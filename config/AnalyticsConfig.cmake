# The analytics SDK's application keys and channel names are settings of the build: this reads
# config/analytics.json when CMake configures and writes them into the generated header
# <build>/generated/config/AnalyticsConfig.h, which the host layer (fi_game_host) gets on its include path. Editing
# the file reconfigures; a key that is not 24 lower-case hex characters, or a channel that is
# not a short plain word, stops the configure with the file and the field named.

set(FI_ANALYTICS_CONFIG "${CMAKE_SOURCE_DIR}/config/analytics.json" CACHE FILEPATH "Analytics keys and channels")
set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${FI_ANALYTICS_CONFIG}")

if(NOT EXISTS "${FI_ANALYTICS_CONFIG}")
  message(FATAL_ERROR "${FI_ANALYTICS_CONFIG}: the analytics settings are missing")
endif()
file(READ "${FI_ANALYTICS_CONFIG}" fi_analytics_json)

# Reads <platform>.<field> into `out`, checked against `pattern` (`what` says what it must be).
function(fi_analytics_field out platform field pattern what)
  string(JSON value ERROR_VARIABLE err GET "${fi_analytics_json}" "${platform}" "${field}")
  if(err)
    message(FATAL_ERROR "${FI_ANALYTICS_CONFIG}: ${platform}.${field}: ${err}")
  endif()
  if(NOT value MATCHES "${pattern}")
    message(FATAL_ERROR "${FI_ANALYTICS_CONFIG}: ${platform}.${field} \"${value}\" is not ${what}")
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

string(REPEAT "[0-9a-f]" 24 fi_hex24)  # CMake regexes have no {n}
set(fi_key_pattern "^${fi_hex24}$")
set(fi_channel_pattern "^[A-Za-z0-9_.-]+$")
set(fi_key_what "24 lower-case hexadecimal characters")
set(fi_channel_what "a channel name (letters, digits, '_', '.', '-')")
fi_analytics_field(FI_ANALYTICS_ANDROID_KEY android appKey "${fi_key_pattern}" "${fi_key_what}")
fi_analytics_field(FI_ANALYTICS_ANDROID_CHANNEL android channel "${fi_channel_pattern}" "${fi_channel_what}")
fi_analytics_field(FI_ANALYTICS_IOS_KEY ios appKey "${fi_key_pattern}" "${fi_key_what}")
fi_analytics_field(FI_ANALYTICS_IOS_CHANNEL ios channel "${fi_channel_pattern}" "${fi_channel_what}")

set(FI_ANALYTICS_INCLUDE_DIR "${CMAKE_BINARY_DIR}/generated/analytics")
file(CONFIGURE OUTPUT "${FI_ANALYTICS_INCLUDE_DIR}/config/AnalyticsConfig.h" @ONLY CONTENT [=[
#pragma once
// generated, do not edit: written by CMake from config/analytics.json.

namespace game::config {

struct AnalyticsSettings {
  const char* appKey;   // 24 lower-case hex characters
  const char* channel;  // the store the build is distributed through
};

inline constexpr AnalyticsSettings kAnalyticsAndroid{"@FI_ANALYTICS_ANDROID_KEY@", "@FI_ANALYTICS_ANDROID_CHANNEL@"};
inline constexpr AnalyticsSettings kAnalyticsIos{"@FI_ANALYTICS_IOS_KEY@", "@FI_ANALYTICS_IOS_CHANNEL@"};

}  // namespace game::config
]=])
target_include_directories(fi_game_host PUBLIC "${FI_ANALYTICS_INCLUDE_DIR}")
